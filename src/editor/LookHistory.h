#pragma once
// The editor's undo and redo: the looks before each change, and those undone since.
#include <cstddef>
#include <optional>
#include <vector>

#include "save/SaveData.h"

namespace pelloria {

class LookHistory {
public:
    // Enough to walk back through a long session; the oldest looks go first.
    static constexpr std::size_t Limit = 50;

    // The look before a change; a new change forgets what was undone.
    void Record(SaveData::Character look);
    // The look to go back to, given the one shown now (kept for redo); none when nothing was recorded.
    std::optional<SaveData::Character> Undo(SaveData::Character current);
    std::optional<SaveData::Character> Redo(SaveData::Character current);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Clear();

private:
    std::vector<SaveData::Character> undo_;
    std::vector<SaveData::Character> redo_;
};

}  // namespace pelloria
