#include "game/foundation/HashUtil.h"

#include "engine/platform/Crypto.h"

namespace game {

std::string HashUtil::ComputeMD5(std::string_view input) {
    return engine::crypto::Md5Hex(input);
}

} // namespace game
