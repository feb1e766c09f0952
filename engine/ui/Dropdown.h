#pragma once
// A control showing one of a list of options; a click opens the list, made
// from its template with one toggle per option, and picking one closes it.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Handle<Sprite> image;
        static void DescribeFields(FieldList<OptionData>& f);
    };

    const std::vector<OptionData>& options() const { return m_options; }
    // Replaces the options; the value is kept in range.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // The index of the chosen option; set values are clamped to the options.
    int value() const { return m_value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    Event<int> onValueChanged;

    // The hidden list the shown one is copied from. Below it: a toggle for
    // one item, with itemText and itemImage under that toggle.
    RectTransform* templateRect() const { return m_template.Get(); }
    void SetTemplate(RectTransform* value) { m_template = value; }
    Handle<Text> captionText;
    Handle<Image> captionImage;
    Handle<Text> itemText;
    Handle<Image> itemImage;

    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

    static void DescribeFields(FieldList<Dropdown>& f);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void OnSelectItem(int index);
    void DestroyList();
    // Shrinks a list taller than its items and scrolls it to the chosen one.
    void FitAndScroll(GameObject* list, float contentHeight);
    // The click catcher behind the list that closes it; null without a root canvas.
    GameObject* CreateBlocker();

    std::vector<OptionData> m_options;
    int m_value = 0;
    Handle<RectTransform> m_template;
    Handle<GameObject> m_list;
    Handle<GameObject> m_blocker;
    std::vector<Handle<Toggle>> m_items;
};

namespace detail {
inline const RegisterType<Dropdown, Selectable> dropdownRegistration{"engine::Dropdown"};
} // namespace detail

} // namespace engine
