// Commands by id: the objects a command is offered to, in routing order, and
// each id's one enable/check function. Qt-free; the main frame binds the ids
// to its actions.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>

namespace shell {

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

// A view, document, frame or the application: something that carries out
// commands.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when the id is not this target's.
    virtual bool OnCommand(int id) = 0;
    // The command's state; nothing when the id is not this target's.
    virtual std::optional<CommandState> UpdateCommand(int id) = 0;
};

// A target made from a table: per id one function that runs the command and
// one that answers its state (always enabled when none is given).
class CommandMap : public CommandTarget {
public:
    using Run = std::function<void(int id)>;
    using Update = std::function<CommandState(int id)>;

    // The ids first..last share the functions, which receive the id. A later
    // entry for an id replaces the earlier one.
    void Add(int first, int last, Run run, Update update = {});
    void Add(int id, std::function<void()> run, std::function<CommandState()> update = {});

    bool OnCommand(int id) override;
    std::optional<CommandState> UpdateCommand(int id) override;

private:
    struct Entry {
        int last;
        Run run;
        Update update;
    };
    const Entry* Find(int id) const;

    std::map<int, Entry> entries_; // by first id
};

// Routing goes through the chain in order: the focused docking pane, the
// active view, its document, its child frame, the main frame, the
// application. Absent members are null and skipped.
using CommandChain = std::span<CommandTarget* const>;

// The state from the first target that knows the id; disabled when none does.
CommandState QueryCommandState(CommandChain chain, int id);
// Runs the command in the first target that takes it, unless its state is
// disabled; false when nothing ran.
bool DispatchCommand(CommandChain chain, int id);

} // namespace shell
