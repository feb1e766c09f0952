#pragma once
// The editor's file-name field: typed text completes to the first file whose
// name begins with it, a dropdown lists the files, and a commit or a choice
// raises OnNewFileSelected with the file (the default entry for no file).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// framework/custom/CustomFileLoader.h (not in the framework's forward header)
class CustomFileLoader;

class CombinedTextInputDropdown : public engine::UIBehaviour {
public:
    enum class LoaderTypes : std::int32_t { CustomAlbumArt = 0, CustomAudioClip = 1 };
    using FileReference = std::shared_ptr<AssetReference<>>;

    engine::Handle<engine::InputField> fileTextField;
    engine::Handle<engine::RichTextUI> fileTextPrefill;
    engine::Handle<engine::Dropdown> fileDropdown;
    engine::Event<FileReference> OnNewFileSelected;
    LoaderTypes loaderType = LoaderTypes::CustomAlbumArt;
    FileReference lastMatchedFile;
    CustomFileLoader* customLoader = nullptr;
    std::vector<FileReference> customFilesList;
    // Empty name and bundle: no file.
    FileReference defaultAssetReference = std::make_shared<AssetReference<>>();

    const FileReference& AssetReferenceToMatch() const { return assetReferenceToMatch; }
    void SetAssetReferenceToMatch(FileReference value);

    // The service's answer: the default entry, then its files.
    void OnNewFileList(const std::vector<FileReference>& files);
    // A typed change: shows the completion of the first match.
    void OnTypedTextChanged(const std::string& typed);
    // Editing ended with a changed text.
    void OnTextCommitted(const std::string& oldText, const std::string& newText);
    void OnDropdownChoice(int index);

    static void DescribeFields(engine::FieldList<CombinedTextInputDropdown>& f) {
        f.Add("fileTextField", &CombinedTextInputDropdown::fileTextField);
        f.Add("fileTextPrefill", &CombinedTextInputDropdown::fileTextPrefill);
        f.Add("fileDropdown", &CombinedTextInputDropdown::fileDropdown);
        f.Add("loaderType", &CombinedTextInputDropdown::loaderType);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateSelection();
    FileReference FindMatch(const std::string& typed) const;

    FileReference assetReferenceToMatch;
    std::string m_textWhenSelected;
    int m_fileListCallback = 0;
    engine::EventToken m_valueToken, m_selectToken, m_endEditToken, m_dropdownToken;
    bool m_subscribed = false;
};

namespace detail {
inline const engine::RegisterType<CombinedTextInputDropdown, engine::MonoBehaviour> combinedTextInputDropdownRegistration{
    "vurn::CombinedTextInputDropdown"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::CombinedTextInputDropdown::LoaderTypes> {
    using T = vurn::CombinedTextInputDropdown::LoaderTypes;
    static constexpr EnumEntry<T> table[] = {{T::CustomAlbumArt, "CustomAlbumArt"}, {T::CustomAudioClip, "CustomAudioClip"}};
};
