#pragma once
// Rows of an editor panel taken from a pool and given back each frame; a copy
// of the template is made only when the pool is empty.

#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {

namespace pooled_rows {

inline void ShowObjectOf(engine::Component* component, bool shown) {
    if (component && component->gameObject() && component->gameObject()->activeSelf() != shown)
        component->gameObject()->SetActive(shown);
}

// A row from the pool, or a copy of the template beside it (never saved) when the pool is empty.
template <class Row>
Row* TakePooledRow(std::vector<engine::Handle<Row>>& unused, std::vector<engine::Handle<Row>>& used, Row* rowTemplate) {
    Row* row = nullptr;
    while (!row && !unused.empty()) {
        row = unused.back().Get();
        unused.pop_back();
    }
    if (!row && rowTemplate) {
        engine::Transform* parent = rowTemplate->transform() ? rowTemplate->transform()->parent() : nullptr;
        engine::GameObject* copy = engine::Instantiate(rowTemplate->gameObject(), parent);
        if (copy) {
            copy->SetHideFlags(engine::HideFlags::DontSave);
            row = copy->template GetComponent<Row>();
        }
    }
    if (!row) return nullptr;
    ShowObjectOf(row, true);
    used.push_back(engine::Handle<Row>(row));
    return row;
}

template <class Row>
void ReturnUsedRows(std::vector<engine::Handle<Row>>& unused, std::vector<engine::Handle<Row>>& used) {
    for (auto it = used.rbegin(); it != used.rend(); ++it) unused.push_back(*it);
    used.clear();
}

template <class Row>
void HideUnusedRows(const std::vector<engine::Handle<Row>>& unused) {
    for (const engine::Handle<Row>& row : unused) ShowObjectOf(row.Get(), false);
}

inline void MoveLast(engine::Component* row) {
    if (row && row->transform()) row->transform()->SetAsLastSibling();
}

} // namespace pooled_rows

} // namespace vurn
