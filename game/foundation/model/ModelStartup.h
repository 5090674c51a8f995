#pragma once

namespace game {

/// The player model's part of the run beyond its load (which the start-up sequence runs, one step per
/// frame after the save bridge and the first-start migration): a cloud copy adopted later in the run
/// reloads the model's remote values.
class ModelStartup {
public:
    static void WatchCloudCopy();
};

} // namespace game
