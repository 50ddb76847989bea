#pragma once

// Everything the game keeps process-wide, and the one reset that the app's start and the tests'
// fixtures call, so that a run or a test begins from the state of a fresh process:
//
//   GameConfig          gems, sign-in bonus, free-gem offer, platform, save mode, game mode, board top
//   LevelData           the level table, its options and the level counter
//   LevelConfig         the level-select pages and the unlock state
//   CoordinateSystem    the design and clip sizes
//   ScreenAdaptation    the screen fit, the current page and the line-drawing switch
//   FrameworkSettings   the screen mode and the debug and advertisement switches
//   GameData            the player data store (made again on first use) and its debug switch
//   publicMethods       the preference store and the calendar it uses (detached)
//   uTween              the running tweens
//   WindowsBase         the free window ids and the open ids of 20 and above
//   PageInterface       the promotion icons on disk and the one being downloaded
//   ServerAddress       the run's configuration and image servers and the services' first port
//   engine::Random      both random streams, seeded as at start
//
// The log's sink belongs to whoever captures it, and the play trace to the run that hands it to its
// game pages; neither is reset here. Nor is engine::InternedName's table of names (atlases, regions,
// layers, nodes), which only grows and must keep every name's id for the whole process, nor the version
// counter of engine::SortingLayers, nor engine::CurlLibrary, libcurl as loaded once for the process:
// none holds game state.
class RunState {
  public:
    static void Reset();
};
