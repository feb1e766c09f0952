#include "engine/Log.h"

int main() {
    engine::Log::Info("Vurn: nothing to run yet");
    return 0;
}
