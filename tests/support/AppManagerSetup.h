// The real app manager and its ad controller on one persistent object, for tests of the
// folders below the app that play their rewarded videos through it: videos come from
// network A only, the first is loading, and it loads no menu of its own (as past start-up).
#pragma once

class AdManager;

namespace testing_support {

AdManager* AddAppManagerWithVideos();

}  // namespace testing_support
