/*
 * Copies position alone each frame; with no player set, the point stays put.
 */
#include "game/track/TransformFixer.h"

#include "engine/core/Transform.h"

namespace game {

void TransformFixer::Update() {
    if (const engine::GameObject* player = playerTransform.Get())
        transform().SetPosition(player->transform().Position());
}

}  // namespace game
