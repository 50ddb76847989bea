#pragma once

#include <optional>
#include <string>

#include "engine/base/DesignSpace.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Prefab.h"
#include "pages/LevelIcon.h"
#include "pages/LevelLock.h"
#include "pages/LevelSelectThume.h"
#include "pages/PageInterface.h"
#include "pages/SwipeOne.h"
#include "pages/SwipePages.h"

namespace content {

// The level-select screen on the baked art: a page with a caption, a swipe container of screen pages
// of eight level thumbnails each at the positions of LevelConfig's map, and the arrows that turn them.
// The current level's thumbnail has a turning glow behind it and the first locked level a bobbing lock.
//
// The map's positions are laid out for the landscape design (800 x 480: x from 156 to 637, y 160 and
// 320 around its centre 400, 240). Each is carried to the same place of the portrait design, the two
// axes scaled apart (480 / 800 across, 800 / 480 down, about the centres), so the four columns fit the
// width and the two rows spread over the height the page has for them.
class LevelSelectTemplates {
  public:
    static constexpr int kPages = 3;
    static constexpr int kLevelsPerPage = 8;
    // Design points of the arrows' centres on the page: beside the title, in view on every screen
    // (a wide screen cuts up to 80 design units off the bottom).
    static constexpr engine::Vec2 kPrevArrow{44, 70};
    static constexpr engine::Vec2 kNextArrow{436, 70};

    // The design point on the page of a map position ("x|y"); nothing for a text that is not one.
    static std::optional<engine::Vec2> MapPoint(const std::string& position);
    // The design point of a level's thumbnail (counted from 1), with the map's pages repeating when the
    // map has fewer pages than the screen; nothing when the map lacks the place.
    static std::optional<engine::Vec2> LevelPoint(int level);

    // The thumbnail of a level; with bobbingLock its lock is a LevelLock.
    static engine::Prefab<LevelSelectThume> LevelSelectThume_link(int levelId, bool bobbingLock);
    static const engine::Prefab<LevelIcon>& LevelIcon_link();
    static const engine::Prefab<LevelLock>& LevelLock_link();
    // Screen page `index` (from 0) of `count`: its panel, its thumbnails, the glow and the bobbing lock
    // where they belong (read from LevelConfig when the page is made), and the row of page dots.
    static engine::Prefab<SwipeOne> SwipeOne_link(int index, int count);
    // The swipe container of kPages pages, with its arrows.
    static const engine::Prefab<SwipePages>& SwipePages_link();
    // The level-select page.
    static const engine::Prefab<PageInterface>& levelPage();
};

}  // namespace content
