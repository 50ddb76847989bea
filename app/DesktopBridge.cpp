/*
 * Puts the channel on a new node of the scene, so the returned reference holds only as long as
 * that node.
 */
#include "app/DesktopBridge.h"

#include "content/WindowTemplates.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/DesktopChannel.h"

AndroidChannel& DesktopBridge::Create(engine::Scene& scene, engine::Backend& backend) {
    return scene.CreateNode(kNodeName).AddComponent<DesktopChannel>(
        backend, content::WindowTemplates::LeaderboardWin_link(), DesktopChannel::Pages::FromBuild());
}
