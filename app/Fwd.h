#pragma once
// Declarations of the app library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// app/AppOptions.h
struct AppOptions;

// app/ChartFile.h
class ChartFile;

// app/GameBoot.h
struct GameBoot;

// app/GameSceneConductor.h
class GameSceneConductor;

// app/PlayResult.h
struct PlayResult;

// app/PlaySession.h
class PlaySession;

// app/TemporaryDataFolder.h
class TemporaryDataFolder;

} // namespace vurn
