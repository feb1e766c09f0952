#pragma once
// The game's debug facade: logging forwards to the engine's log, assertions do
// nothing, and the line drawing and console members have nothing to drive in
// this engine (no debug-line pass or developer console), so they only keep state.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Fwd.h"
#include "engine/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace vurn {

class Debug {
public:
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif

    static void Break() {}
    static void DebugBreak() {}
    static bool developerConsoleVisible();
    static void developerConsoleVisible(bool value);
    static void ClearDeveloperConsole() {}

    static void DrawLine(const engine::Vector3&, const engine::Vector3&, const engine::Color& = {1, 1, 1, 1},
                         float = 0.0f, bool = true) {}
    static void DrawRay(const engine::Vector3&, const engine::Vector3&, const engine::Color& = {1, 1, 1, 1},
                        float = 0.0f, bool = true) {}

    // The context object is accepted for the callers' sake; the engine's log has no place for it.
    static void Log(std::string_view message, const engine::Object* = nullptr) { engine::Log::Info(message); }
    static void LogWarning(std::string_view message, const engine::Object* = nullptr) {
        engine::Log::Warning(message);
    }
    static void LogError(std::string_view message, const engine::Object* = nullptr) { engine::Log::Error(message); }
    static void LogException(const std::exception& exception, const engine::Object* = nullptr);

    // "{0}", "{1}" … in `format` become the arguments in order; "{{" and "}}" are braces.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        engine::Log::Info(Compose(format, {ToText(args)...}));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        engine::Log::Warning(Compose(format, {ToText(args)...}));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        engine::Log::Error(Compose(format, {ToText(args)...}));
    }
    template <class... Args>
    static void LogFormat(engine::LogLevel level, std::string_view format, const Args&... args) {
        engine::Log::Write(level, Compose(format, {ToText(args)...}));
    }

    // Assertions are compiled out of every build.
    template <class... Args>
    static void Assert(bool, const Args&...) {}
    template <class... Args>
    static void AssertFormat(bool, const Args&...) {}
    template <class... Args>
    static void LogAssertion(const Args&...) {}
    template <class... Args>
    static void LogAssertionFormat(const Args&...) {}

    static std::string Compose(std::string_view format, std::initializer_list<std::string> args);

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

} // namespace vurn
