#pragma once
// A named profiling scope around a costly step; empty in release builds.
#include <string_view>

namespace engine {
class Object;
}

namespace vurn {

// A named profiling scope around a costly step:
//
//     auto block = ProfilerBlock::Start("Wheel_UpdateWheel");
//     ...
//     block.Dispose();   // or leave the scope
//
// Release builds record nothing and the block is empty. Debug builds count the
// scopes open on the calling thread, so an unbalanced scope shows up in a
// debugger. Never allocates; any thread.
class ProfilerBlock {
public:
    static ProfilerBlock Start(std::string_view name) {
        static_cast<void>(name);
        return ProfilerBlock(true);
    }
    static ProfilerBlock Start(std::string_view name, const engine::Object* engineObject) {
        static_cast<void>(name);
        static_cast<void>(engineObject);
        return ProfilerBlock(true);
    }

    ProfilerBlock() = default;
    ProfilerBlock(const ProfilerBlock&) = delete;
    ProfilerBlock& operator=(const ProfilerBlock&) = delete;
#ifdef NDEBUG
    ProfilerBlock(ProfilerBlock&&) noexcept = default;
    ProfilerBlock& operator=(ProfilerBlock&&) noexcept = default;
    // Not trivial, so a held block is not reported as an unused variable.
    ~ProfilerBlock() {}
    void Dispose() {}
    static int OpenScopes() { return 0; }

private:
    explicit ProfilerBlock(bool) {}
#else
    ProfilerBlock(ProfilerBlock&& other) noexcept : open(other.open) { other.open = false; }
    ProfilerBlock& operator=(ProfilerBlock&& other) noexcept {
        if (this != &other) {
            Dispose();
            open = other.open;
            other.open = false;
        }
        return *this;
    }
    ~ProfilerBlock() { Dispose(); }

    // Closes the scope; a second call does nothing.
    void Dispose() {
        if (!open) return;
        open = false;
        --Depth();
    }
    // Scopes open on this thread.
    static int OpenScopes() { return Depth(); }

private:
    explicit ProfilerBlock(bool) : open(true) { ++Depth(); }
    static int& Depth() {
        thread_local int depth = 0;
        return depth;
    }
    bool open = false;
#endif
};

} // namespace vurn
