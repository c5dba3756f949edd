// Command 33061, "Production test mode seting": hands the active Lu source
// to the production-test plug-in of <program folder>/ProdTestMode/, loaded
// anew for each run and freed afterwards.
#pragma once

namespace shell {

class ChildFrame;

// `active` is the active child window (none: nothing happens).
void RunProductionTestSetting(ChildFrame* active);

} // namespace shell
