// The editor's file-name field with completion and a dropdown of files.
#include "text/components/CombinedTextInputDropdown.h"

#include <algorithm>
#include <cctype>

#include "core/files/FileUtils.h"
#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "framework/custom/CustomAlbumArtLoader.h"
#include "playerdata/PlayerServiceManager.h"
#include "text/Strings.h"

namespace vurn {

namespace {
// Upper-case prefix test, ASCII letters folded.
bool BeginsWithIgnoringCase(const std::string& name, const std::string& typed) {
    // A typed text longer than the name cannot be its beginning; leaving here also keeps name[i]
    // in range below.
    if (typed.size() > name.size()) return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for the bytes of non-ASCII letters. An empty typed text skips the loop
    // and so begins every name.
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(typed[i])))
            return false;
    return true;
}
} // namespace

void CombinedTextInputDropdown::SetAssetReferenceToMatch(FileReference value) {
    // Pointers are compared here, not names: the same reference set again does nothing, while
    // another reference to the same asset runs the selection once more.
    if (value == assetReferenceToMatch) return;
    assetReferenceToMatch = std::move(value);
    UpdateSelection();
}

// Shows assetReferenceToMatch in both controls. Index 0, the default entry, stands for no
// reference and for one whose name is not in the list. Only names are compared, so the first of
// two files with equal names is taken. Both controls are set without notifying, so that the update
// does not come back as a choice or as typing.
void CombinedTextInputDropdown::UpdateSelection() {
    int selected = 0;
    if (assetReferenceToMatch)
        for (std::size_t i = 0; i < customFilesList.size(); ++i)
            if (customFilesList[i] && customFilesList[i]->AssetName() == assetReferenceToMatch->AssetName()) {
                selected = static_cast<int>(i);
                break;
            }
    if (engine::Dropdown* dropdown = fileDropdown.Get()) dropdown->SetValueWithoutNotify(selected);
    // The list is empty until the first OnNewFileList, and a reference can be set before that;
    // index 0 would then be out of range.
    if (!customFilesList.empty())
        if (engine::InputField* field = fileTextField.Get())
            field->SetTextWithoutNotify(customFilesList[static_cast<std::size_t>(selected)]->AssetName());
}

void CombinedTextInputDropdown::OnEnable() {
    engine::InputField* field = fileTextField.Get();
    // m_subscribed turns true only after the dropdown below has been handled too, so both blocks
    // see the same answer and a second OnEnable without an OnDisable subscribes neither control
    // twice.
    if (field && !m_subscribed) {
        m_selectToken = field->onSelect.Subscribe([this](const std::string& text) { m_textWhenSelected = text; });
        // The text at selection is remembered so that leaving the field unedited commits nothing.
        // It then moves on to the ended text, so a second end of editing with that same text does
        // not commit again.
        m_endEditToken = field->onEndEdit.Subscribe([this](const std::string& text) {
            if (text != m_textWhenSelected) OnTextCommitted(m_textWhenSelected, text);
            m_textWhenSelected = text;
        });
        field->onValidateInput = &FileUtils::HandleFileInputValidation;
        m_valueToken = field->onValueChanged.Subscribe([this](const std::string& text) { OnTypedTextChanged(text); });
    }
    // Custom audio clips have no loader yet: the list is the default entry alone.
    if (loaderType == LoaderTypes::CustomAlbumArt)
        if (PlayerServiceManager* services = PlayerServiceManager::Instance())
            customLoader = services->GetPreferredServiceProvider<CustomAlbumArtLoader>();
    if (customLoader)
        m_fileListCallback = customLoader->RegisterFileChangeCallback([this](const auto& files) { OnNewFileList(files); });
    else
        OnNewFileList({});
    if (engine::Dropdown* dropdown = fileDropdown.Get(); dropdown && !m_subscribed)
        m_dropdownToken = dropdown->onValueChanged.Subscribe([this](int index) { OnDropdownChoice(index); });
    m_subscribed = true;
}

void CombinedTextInputDropdown::OnDisable() {
    if (m_subscribed) {
        if (engine::InputField* field = fileTextField.Get()) {
            field->onSelect.Unsubscribe(m_selectToken);
            field->onEndEdit.Unsubscribe(m_endEditToken);
            field->onValueChanged.Unsubscribe(m_valueToken);
            field->onValidateInput = nullptr;
        }
        if (engine::Dropdown* dropdown = fileDropdown.Get()) dropdown->onValueChanged.Unsubscribe(m_dropdownToken);
        m_subscribed = false;
    }
    if (customLoader) customLoader->UnRegisterFileChangeCallback(m_fileListCallback);
    // Clearing the pointer makes the next OnEnable look the service up again instead of using one
    // that may have gone.
    customLoader = nullptr;
}

void CombinedTextInputDropdown::OnNewFileList(const std::vector<FileReference>& files) {
    customFilesList.clear();
    // The default entry takes index 0 and null files are dropped, so an option's index is also its
    // index in customFilesList. Files {a, null, b} give [default, a, b], and choosing option 2
    // selects b.
    customFilesList.push_back(defaultAssetReference);
    for (const FileReference& file : files)
        if (file) customFilesList.push_back(file);
    if (engine::Dropdown* dropdown = fileDropdown.Get()) {
        std::vector<std::string> texts;
        texts.reserve(customFilesList.size());
        texts.push_back(Strings::Dropdown_UnknownElement.Translation());
        for (std::size_t i = 1; i < customFilesList.size(); ++i) texts.push_back(customFilesList[i]->AssetName());
        dropdown->ClearOptions();
        dropdown->AddOptions(texts);
    }
    UpdateSelection();
}

CombinedTextInputDropdown::FileReference CombinedTextInputDropdown::FindMatch(const std::string& typed) const {
    if (customFilesList.size() <= 1 && !customLoader) return nullptr;  // no service: nothing matches
    // The first match in list order wins, not the closest one. With Song listed before Sonata,
    // typing "so" gives Song; an empty text gives the default entry, because that comes first.
    for (const FileReference& file : customFilesList)
        if (BeginsWithIgnoringCase(file->AssetName(), typed)) return file;
    return nullptr;
}

void CombinedTextInputDropdown::OnTypedTextChanged(const std::string& typed) {
    engine::RichTextUI* prefill = fileTextPrefill.Get();
    const FileReference match = FindMatch(typed);
    if (!match) {
        if (prefill) prefill->SetText("");
        return;
    }
    // Kept for OnTextCommitted: after "so" has found Song, typing "sox" finds nothing but leaves
    // Song here as the fallback.
    lastMatchedFile = match;
    if (!prefill) return;
    // The typed letters as typed, then the rest of the name.
    prefill->SetText(typed + match->AssetName().substr(std::min(typed.size(), match->AssetName().size())));
    // The mesh is rebuilt before fontSize is read, so the size belongs to the completion just set.
    // The field's own text then takes that size, cut to a whole number (23.8 becomes 23), to keep
    // the typed letters in line with the completion.
    prefill->ForceMeshUpdate();
    if (engine::InputField* field = fileTextField.Get())
        if (engine::Text* text = field->textComponent()) text->SetFontSize(static_cast<int>(prefill->fontSize()));
}

void CombinedTextInputDropdown::OnTextCommitted(const std::string&, const std::string& newText) {
    FileReference file = FindMatch(newText);
    if (engine::RichTextUI* prefill = fileTextPrefill.Get()) prefill->SetText("");
    if (!file) file = lastMatchedFile ? lastMatchedFile : defaultAssetReference;
    if (engine::InputField* field = fileTextField.Get()) field->SetTextWithoutNotify(file->AssetName());
    // The event comes before UpdateSelection, which rewrites the field from assetReferenceToMatch.
    // A listener has to set the new reference during the event for the field to keep the chosen
    // name.
    OnNewFileSelected.Raise(file);
    UpdateSelection();
}

void CombinedTextInputDropdown::OnDropdownChoice(int index) {
    if (index < 0 || index >= static_cast<int>(customFilesList.size())) return;
    const FileReference file = customFilesList[static_cast<std::size_t>(index)];
    if (engine::InputField* field = fileTextField.Get()) field->SetTextWithoutNotify(file->AssetName());
    OnNewFileSelected.Raise(file);
    UpdateSelection();
}

} // namespace vurn
