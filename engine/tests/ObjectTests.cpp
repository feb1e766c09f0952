// Tests of engine objects and their handles.
#include "engine/Object.h"

#include <gtest/gtest.h>

namespace {

// Checks that a Handle notices when its object is destroyed and that two live objects have
// different instance ids; Thing adds only a derived type, so handle conversion to the base can be
// tried.
struct Thing : engine::Object {
    using Object::Object;
};

TEST(Handle, ReadsMissingOnceTheObjectIsDestroyed) {
    auto thing = std::make_unique<Thing>("thing");
    engine::Handle<Thing> handle(thing.get());
    engine::Handle<engine::Object> base = handle;
    EXPECT_EQ(handle.Get(), thing.get());
    EXPECT_EQ(base->GetName(), "thing");
    // Only the owner is told to let go; both handles, including the converted one, must notice by
    // themselves. A handle that never had an object is also missing, but does not count as
    // destroyed.
    thing.reset();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.WasDestroyed());
    EXPECT_TRUE(base.IsMissing());
    EXPECT_TRUE(engine::Handle<Thing>().IsMissing());
    EXPECT_FALSE(engine::Handle<Thing>().WasDestroyed());
}

TEST(Object, InstanceIdsAreUnique) {
    Thing a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

} // namespace
