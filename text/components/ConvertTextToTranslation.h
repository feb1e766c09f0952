#pragma once
// Turns a text other code writes into an input of a translated copy of the
// same object: its suffix, its string parameter, its key or its language.
// The written text is only a data source and is never drawn.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UIBehaviour.h"
#include "text/Fwd.h"

namespace vurn {

class ConvertTextToTranslation : public engine::UIBehaviour {
public:
    enum class DataType : std::int32_t { TextToAppend = 0, StringParam = 1, Key = 2, Language = 3 };

    engine::Handle<CustomRichTextUI> sourceTextData;
    engine::Handle<TranslatedRichTextUI> translatedText;
    DataType dataType = DataType::TextToAppend;

    void UpdateTranslation();

    static void DescribeFields(engine::FieldList<ConvertTextToTranslation>& f) {
        f.Add("dataType", &ConvertTextToTranslation::dataType);
    }

protected:
    void Awake() override;
    void Update() override { UpdateTranslation(); }

private:
    void MakeTranslatedCopy();
    void Apply(const std::string& data);

    // The instance whose update runs: a copy being made must not update.
    static inline engine::Handle<ConvertTextToTranslation> instanceBeingUpdated;
    // The source text last applied; none while the source is gone.
    std::optional<std::string> showingForData = std::string("???");
};

namespace detail {
inline const engine::RegisterType<ConvertTextToTranslation, engine::MonoBehaviour> convertTextToTranslationRegistration{
    "vurn::ConvertTextToTranslation"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ConvertTextToTranslation::DataType> {
    using D = vurn::ConvertTextToTranslation::DataType;
    static constexpr EnumEntry<D> table[] = {
        {D::TextToAppend, "TextToAppend"}, {D::StringParam, "StringParam"}, {D::Key, "Key"}, {D::Language, "Language"}};
};
