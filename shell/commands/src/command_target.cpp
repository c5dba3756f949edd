/*
 * Keeps commands in a map of id ranges and routes an id along a chain of targets. Dispatch first
 * asks for the state, and only an enabled command is offered to the targets, in chain order, until
 * one takes it.
 */
#include "commands/command_target.h"

namespace shell {

void CommandMap::Add(int first, int last, Run run, Update update)
{
    entries_.insert_or_assign(first, Entry{last, std::move(run), std::move(update)});
}

void CommandMap::Add(int id, std::function<void()> run, std::function<CommandState()> update)
{
    Update byId;
    // Without an update function byId stays empty, which UpdateCommand reads as enabled; wrapping
    // an empty function would throw when called.
    if (update)
        byId = [update = std::move(update)](int) { return update(); };
    Add(id, id, [run = std::move(run)](int) { run(); }, std::move(byId));
}

const CommandMap::Entry* CommandMap::Find(int id) const
{
    // Only the nearest range starting at or below the id is tried. With ranges 10 to 20 and 30 to
    // 35, id 15 steps back from 30 to 10 and matches; id 25 also reaches 10, but lies past 20 and
    // gives null.
    auto it = entries_.upper_bound(id);
    if (it == entries_.begin())
        return nullptr;
    --it;
    return id <= it->second.last ? &it->second : nullptr;
}

bool CommandMap::OnCommand(int id)
{
    const Entry* entry = Find(id);
    if (!entry || !entry->run)
        return false;
    // The entry may be replaced while its command runs: run a copy.
    const Run run = entry->run;
    run(id);
    return true;
}

std::optional<CommandState> CommandMap::UpdateCommand(int id)
{
    const Entry* entry = Find(id);
    if (!entry)
        return std::nullopt;
    return entry->update ? entry->update(id) : CommandState{};
}

CommandState QueryCommandState(CommandChain chain, int id)
{
    for (CommandTarget* target : chain) {
        if (!target)
            continue;
        if (std::optional<CommandState> state = target->UpdateCommand(id))
            return *state;
    }
    return CommandState{false, false};
}

bool DispatchCommand(CommandChain chain, int id)
{
    // An id that no target knows reads as disabled, so it ends here as well.
    if (!QueryCommandState(chain, id).enabled)
        return false;
    for (CommandTarget* target : chain) {
        if (target && target->OnCommand(id))
            return true;
    }
    return false;
}

} // namespace shell
