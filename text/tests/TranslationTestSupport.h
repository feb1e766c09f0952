#pragma once
// A running translation system over tables made in code, on a fresh engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/testing/SceneTest.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"

namespace vurn::testing {

// One key with its English and Simplified Chinese texts.
struct Row {
    std::string key;
    std::string english;
    std::string chinese;
};

// A table holding all 17 languages in order: the rows' English and Chinese
// texts, the placeholders elsewhere.
inline std::shared_ptr<Translations> MakeTable(const std::vector<Row>& rows) {
    auto table = std::make_shared<Translations>();
    table->languages.resize(TranslationSystem::NumSupportedLanguages);
    for (int value = 0; value < TranslationSystem::NumSupportedLanguages; ++value) {
        auto& language = table->languages[static_cast<std::size_t>(value)];
        language.supportedLanguage = static_cast<SupportedLanguage>(value);
        for (const Row& row : rows) {
            if (value == 0) language.strings.push_back(row.english);
            else if (value == 5) language.strings.push_back(row.chinese);
            else language.strings.push_back(Translations::PlaceholderText(language.supportedLanguage, row.key));
        }
    }
    for (const Row& row : rows) table->translationKeys.push_back(row.key);
    table->OnEnable();
    return table;
}

// The references' provider installed, and a system started on `Start`'s tables.
class TranslationSystemTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TranslationSystem::InstallServices();
        settings = engine::CreateAsset<TranslationSystemSettings>();
        settings->languageSettings = std::make_shared<LanguageSettings>();
        (void)settings->languageSettings->EnsureEveryLanguageInOrder();
        system = std::make_unique<TranslationSystem>();
    }
    void TearDown() override {
        system.reset();
        settings.reset();
        SceneTest::TearDown();
    }
    void Start(std::vector<std::shared_ptr<Translations>> tables) {
        settings->translations = std::move(tables);
        system->Init(settings.get());
    }
    void StepSystem() { system->UpdateInitialised(); }
    Translations& Table(std::size_t index) { return *settings->translations[index]; }

    std::unique_ptr<TranslationSystemSettings> settings;
    std::unique_ptr<TranslationSystem> system;
};

} // namespace vurn::testing
