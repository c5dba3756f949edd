// The counters of the open documents that the build's out-of-date check
// reads. Plain integers of the GUI thread.
#pragma once

namespace editor {

struct EditCounters {
    int modifiedDocCount = 0; // open documents that are modified
    // Changes since the last build: +2 for an edit of a project source, +1
    // for another document; 0 means nothing changed.
    int buildChangeCount = 0;
    // A project source was edited, undone, redone, saved or reloaded; the
    // out-of-date question is asked only while it is set.
    bool sourcesSavedFlag = false;
    // Project sources saved or reloaded while unmodified (and breakpoint
    // changes) since the last question; taken back from buildChangeCount
    // when the user declines a build.
    int savedUnmodifiedCount = 0;
};

} // namespace editor
