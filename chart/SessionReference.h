#pragma once
// A reference to a live engine object that a chart file writes as null and reads as none.

#include "engine/Object.h"
#include "engine/content/Fields.h"

namespace vurn {

// A reference to another live engine object that a chart file cannot keep: an
// instance id means nothing in a later run (and could name an object of another
// type), so the member is written as null and whatever a file holds reads as none.
template <class T>
struct SessionReference {
    engine::Handle<T> handle;

    T* Get() const { return handle.Get(); }
    void Set(T* object) { handle = engine::Handle<T>(object); }
};

}  // namespace vurn

namespace engine {

template <class T>
struct JsonTraits<vurn::SessionReference<T>> {
    // A template, so this header needs only the JSON type's forward declaration.
    template <class J>
    static void Write(const vurn::SessionReference<T>&, J& out, JsonWriteContext&) {
        out = nullptr;
    }
    static bool Read(vurn::SessionReference<T>& value, const Json&, JsonReadContext&) {
        value.handle = Handle<T>();
        return true;
    }
};

}  // namespace engine
