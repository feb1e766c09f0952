#pragma once
// A shared library opened at run time, and its functions looked up by name.
#include <string>

#include "engine/Status.h"

namespace engine {

// Opens a library with dlopen (now, locally) and finds its functions; the
// first that is missing fails the whole library. A library that loads stays
// loaded until the process ends: its functions are called until then.
class RuntimeLibrary {
public:
    // `what` names the library in a failure: "<what> (<name>) could not be loaded: <reason>".
    RuntimeLibrary(std::string name, std::string what);

    // Finds `symbol` into `function` (a pointer of the function's own type).
    template <class Function>
    void Find(const char* symbol, Function& function) {
        function = reinterpret_cast<Function>(Lookup(symbol));
    }

    // Success when the library opened and every function was found; else the
    // failure, with the library closed again.
    [[nodiscard]] Status Finish();

private:
    void* Lookup(const char* symbol);

    std::string m_name;
    std::string m_what;
    void* m_handle = nullptr;
    std::string m_error;
};

// Keeps the loaded OpenGL driver modules loaded until the process ends (see
// the source for why); call once a context exists.
void KeepGlDriverLoaded();

} // namespace engine
