// What the main frame asks of its docking bars and the bars at its bottom:
// the layout of a mode, the debug views after a step, the ROM usage bar when
// a document opens. Each does nothing until the bars come.
#pragma once

namespace shell {

enum BarLayoutMode : int {
    kStoreLayout = 1,  // the current layout is stored (at exit)
    kNoProjectLayout = 2,
    kEditLayout = 3,
    kDebugLayout = 4,
};

class FrameBars {
public:
    virtual ~FrameBars() = default;
    virtual void SwitchLayout(BarLayoutMode /*mode*/) {}
    virtual void UpdateDebugViewsAfterStep() {}
    virtual void OnDocumentOpened() {}
    virtual void RefreshWorkspaceTree() {}
};

} // namespace shell
