// Dropdown: options and value, the caption, and the list copied from the
// template while it is open.
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Sorting orders that put the open list and its blocker above the rest.
constexpr int kListSortingOrder = 30000;
// One below the list, so the list's items are above the blocker and the blocker is above canvases
// with lower orders.
constexpr int kBlockerSortingOrder = kListSortingOrder - 1;

// The sibling indices leading from root down to t; false when t is not below root.
bool PathFrom(const Transform* root, const Transform* t, std::vector<int>& path) {
    path.clear();
    // Collected from t upward, hence the reverse: for child 2 of root's child 0 this gathers 2, 0
    // and becomes {0, 2}. When t is root the path is empty and the result is true.
    for (; t && t != root; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return t == root;
}

// Retraces a path made by PathFrom in another copy of the same hierarchy; an empty path gives root
// itself.
Transform* Follow(Transform* root, const std::vector<int>& path) {
    for (int index : path) {
        if (!root) return nullptr;
        root = root->GetChild(index);
    }
    return root;
}

// The T on the copy's object that stands where `original` stands in source.
template <class T>
T* Counterpart(const GameObject* source, const Component* original, GameObject* copy) {
    std::vector<int> path;
    if (!original || !PathFrom(source->transform(), original->transform(), path)) return nullptr;
    Transform* t = Follow(copy->transform(), path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
// Like Counterpart, but with a path worked out beforehand, so Show climbs the template once and
// not again for each item. When found is false the path is not used.
template <class T>
T* At(GameObject* copy, bool found, const std::vector<int>& path) {
    Transform* t = found ? Follow(copy->transform(), path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Its own canvas above the others, with a raycaster so that pointers reach it.
void RaiseAbove(GameObject* go, int sortingOrder) {
    Canvas* canvas = go->GetComponent<Canvas>() ? go->GetComponent<Canvas>() : go->AddComponent<Canvas>();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    if (!go->GetComponent<GraphicRaycaster>()) go->AddComponent<GraphicRaycaster>();
}
} // namespace

void Dropdown::OptionData::DescribeFields(FieldList<OptionData>& f) {
    f.Add("text", &OptionData::text);
    f.Add("image", &OptionData::image);
}

void Dropdown::DescribeFields(FieldList<Dropdown>& f) {
    f.Base<Selectable>();
    f.Add("template", &Dropdown::m_template);
    f.Add("captionText", &Dropdown::captionText);
    f.Add("captionImage", &Dropdown::captionImage);
    f.Add("itemText", &Dropdown::itemText);
    f.Add("itemImage", &Dropdown::itemImage);
    f.Add("value", &Dropdown::m_value);
    f.Add("options", &Dropdown::m_options);
}

// The value is pulled into the new range without raising onValueChanged: 4 becomes 2 when there
// are three options, and an empty list gives 0.
void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_options = std::move(options);
    m_value = std::clamp(m_value, 0, std::max(0, static_cast<int>(m_options.size()) - 1));
    RefreshShownValue();
}

// Options go at the end, so the current value keeps naming the same option; the refresh matters
// when the list was empty before.
void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) m_options.push_back(OptionData{t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

// The clamp comes before the comparison, so asking for 9 with three options while the value is 2
// changes nothing and raises nothing. The caption is refreshed before the event, so listeners find
// it up to date.
void Dropdown::Set(int value, bool notify) {
    if (m_options.empty()) return;
    const int next = std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (next == m_value) return;
    m_value = next;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(m_value);
}

// A value outside the options shows an empty option, which blanks the caption text and disables
// the caption image.
void Dropdown::RefreshShownValue() {
    const bool valid = m_value >= 0 && m_value < static_cast<int>(m_options.size());
    const OptionData shown = valid ? m_options[static_cast<std::size_t>(m_value)] : OptionData{};
    if (Text* t = captionText.Get()) t->SetText(shown.text);
    if (Image* img = captionImage.Get()) {
        img->SetSprite(shown.image.Get());
        img->SetEnabled(shown.image.Get() != nullptr);
    }
}

// The template serves only as a source to copy, so it is turned off.
void Dropdown::Start() {
    if (RectTransform* t = m_template.Get()) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

// Uses DestroyList and not Hide, which could also move the selection back to this dropdown.
void Dropdown::OnDisable() {
    DestroyList();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

// Opens the list in stages: check the template, copy it, make one item per option from the copied
// item, link and raise the items, then scroll to and select the current one. Does nothing while a
// list is already open.
void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || m_list) return;
    RectTransform* tmpl = m_template.Get();
    GameObject* source = tmpl ? tmpl->gameObject() : nullptr;
    // The search passes true to take in inactive objects, since Start turns the template off.
    Toggle* itemToggle = source ? source->GetComponentInChildren<Toggle>(true) : nullptr;
    std::vector<int> textPath;
    std::vector<int> imagePath;
    // Both paths are relative to the item toggle, so they hold in every item copied from it.
    const bool hasText = itemText && itemToggle && PathFrom(itemToggle->transform(), itemText->transform(), textPath);
    const bool hasImage =
        itemImage && itemToggle && PathFrom(itemToggle->transform(), itemImage->transform(), imagePath);
    // The first failing test gives the message, and the order matters: the later tests dereference
    // what the earlier ones found to be there.
    const char* problem = !tmpl ? "it has none"
                          : !itemToggle || itemToggle->transform() == tmpl ? "it has no item toggle below it"
                          : !dynamic_cast<RectTransform*>(itemToggle->transform()->parent())
                              ? "the item's parent has no RectTransform"
                          : itemText && !hasText   ? "the item text is not below the item"
                          : itemImage && !hasImage ? "the item image is not below the item"
                                                   : nullptr;
    if (problem) {
        Log::Error("The template of dropdown " + name() + " is not valid: " + std::string(problem));
        return;
    }

    GameObject* list = Instantiate(source, tmpl->parent(), false);
    if (!list) return;
    list->SetName("Dropdown List");
    // Stored before the checks below so that DestroyList can remove the copy if they fail.
    m_list = list;
    Toggle* pattern = Counterpart<Toggle>(source, itemToggle, list);
    auto* patternRect = pattern ? dynamic_cast<RectTransform*>(pattern->transform()) : nullptr;
    auto* contentRect = patternRect ? dynamic_cast<RectTransform*>(patternRect->parent()) : nullptr;
    if (!contentRect) {
        DestroyList();
        return;
    }
    // The copied item stays in the list as a hidden pattern; the items made from it are turned on
    // once they are filled in.
    pattern->gameObject()->SetActive(false);

    // Items stack down from where the pattern sits below the content's top.
    const Rect content = contentRect->rect();
    const Rect item = patternRect->rect();
    const float itemHeight = item.height;
    // The gaps are measured in the content's local space. With a content from -28 to 0 and a 20
    // high item with a centred pivot at -14, the item's top is -4, so topGap and bottomGap are
    // both 4.
    const float itemTop = patternRect->localPosition().y + item.yMax();
    const float topGap = content.yMax() - itemTop;
    const float bottomGap = patternRect->localPosition().y + item.yMin() - content.yMin();
    const Vector2 patternPosition = patternRect->anchoredPosition();
    const float pivotToTop = item.yMax();

    m_items.clear();
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        GameObject* copy = Instantiate(pattern->gameObject(), contentRect, false);
        if (!copy) continue;
        copy->SetName("Item " + std::to_string(i) + ": " + m_options[i].text);
        auto* rect = dynamic_cast<RectTransform*>(copy->transform());
        Vector2 lo = rect->anchorMin();
        Vector2 hi = rect->anchorMax();
        // Anchoring both ends to the content's top keeps the items in place when the content's
        // height is set after the loop; the horizontal anchors stay as they were.
        lo.y = hi.y = 1.0f;
        rect->SetAnchorMin(lo);
        rect->SetAnchorMax(hi);
        // Has to follow the anchor change, which alters the height that the size delta stands for.
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, itemHeight);
        // With topGap 4, height 20 and pivotToTop 10, the items land at -14, -34 and -54, the
        // first one where the pattern sits.
        rect->SetAnchoredPosition(
            Vector2(patternPosition.x, -(topGap + static_cast<float>(i) * itemHeight) - pivotToTop));
        Toggle* toggle = copy->GetComponent<Toggle>();
        // Set silently and before the subscription below, so building the list never counts as a
        // choice.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_value);
        if (Text* t = At<Text>(copy, hasText, textPath)) t->SetText(m_options[i].text);
        if (Image* img = At<Image>(copy, hasImage, imagePath)) {
            img->SetSprite(m_options[i].image.Get());
            img->SetEnabled(m_options[i].image.Get() != nullptr);
        }
        const int index = static_cast<int>(i);
        // The new state is ignored, so a click that turns the chosen item off also reaches
        // OnSelectItem. The index is captured by value because the loop variable moves on.
        toggle->onValueChanged.Subscribe([this, index](bool) { OnSelectItem(index); });
        copy->SetActive(true);
        m_items.emplace_back(toggle);
    }
    // Up and down run through the items in order.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Needs a loop of its own, as an item's lower neighbour does not exist while the item is
        // being made. The first and last items get an empty handle at their open end.
        Navigation nav;
        nav.mode = Navigation::Mode::Explicit;
        nav.selectOnUp = i > 0 ? m_items[i - 1] : Handle<Toggle>();
        nav.selectOnDown = i + 1 < m_items.size() ? m_items[i + 1] : Handle<Toggle>();
        m_items[i]->SetNavigation(nav);
    }

    // Three items of 20 with gaps of 4 give 68.
    const float contentHeight = topGap + static_cast<float>(m_items.size()) * itemHeight + bottomGap;
    contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
    RaiseAbove(list, kListSortingOrder);
    m_blocker = CreateBlocker();
    list->SetActive(true);
    FitAndScroll(list, contentHeight);
    // The range test also covers a dropdown without options, where there is no item to select.
    if (m_value >= 0 && m_value < static_cast<int>(m_items.size()))
        if (EventSystem* system = EventSystem::current())
            system->SetSelectedGameObject(m_items[static_cast<std::size_t>(m_value)]->gameObject());
}

void Dropdown::FitAndScroll(GameObject* list, float contentHeight) {
    ScrollRect* scroll = list->GetComponentInChildren<ScrollRect>(true);
    if (!scroll) return;
    // A list shorter than its view shrinks to fit.
    if (RectTransform* view = scroll->viewport() ? scroll->viewport() : scroll->rectTransform()) {
        // With a view 150 high and a content of 68, extra is 82 and the whole list loses that
        // much, keeping whatever height it has around the view.
        const float extra = view->rect().height - contentHeight;
        auto* listRect = dynamic_cast<RectTransform*>(list->transform());
        if (extra > 0.0f && listRect)
            listRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, listRect->rect().height - extra);
    }
    const int count = static_cast<int>(m_options.size());
    // 1 is the top and 0 the bottom, so value 1 of five options gives 0.75. A single option would
    // divide by zero and takes the top instead.
    scroll->SetVerticalNormalizedPosition(count > 1 ? 1.0f - static_cast<float>(m_value) / (count - 1) : 1.0f);
}

// Stretches over the whole root canvas, so a click outside the list closes it. Returns null when
// there is no canvas above, and DestroyList copes with that.
GameObject* Dropdown::CreateBlocker() {
    Canvas* own = GetComponentInParent<Canvas>();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    if (!root) return nullptr;
    GameObject* blocker = GameObject::Create("Blocker", root->transform(), TransformKind::Rect);
    if (!blocker) return nullptr;
    auto* rect = dynamic_cast<RectTransform*>(blocker->transform());
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(1.0f, 1.0f));
    rect->SetSizeDelta(Vector2());
    RaiseAbove(blocker, kBlockerSortingOrder);
    // Clear, but it takes the rays that miss the list.
    Image* image = blocker->AddComponent<Image>();
    image->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    Button* button = blocker->AddComponent<Button>();
    button->onClick.Subscribe([this] { Hide(); });
    return blocker;
}

void Dropdown::OnSelectItem(int index) {
    // Ignores a toggle that reports after the list has been closed.
    if (!m_list || index < 0 || index >= static_cast<int>(m_items.size())) return;
    Toggle* toggle = m_items[static_cast<std::size_t>(index)].Get();
    // A click on the chosen item turns it off; it stays the choice.
    if (toggle && !toggle->isOn()) toggle->SetIsOnWithoutNotify(true);
    SetValue(index);
    // Runs even when the value was already this one, so picking the current item closes the list
    // too.
    Hide();
}

void Dropdown::Hide() {
    if (!m_list) return;
    DestroyList();
    // The selection may have been on an item that is now being destroyed, so it returns to the
    // dropdown.
    if (IsActive()) Select();
}

// Each handle is tested by itself, since Show can call this before a blocker exists. Resetting
// m_list is what lets Show open a list again.
void Dropdown::DestroyList() {
    if (GameObject* list = m_list.Get()) Destroy(list);
    if (GameObject* blocker = m_blocker.Get()) Destroy(blocker);
    m_list.Reset();
    m_blocker.Reset();
    m_items.clear();
}

} // namespace engine
