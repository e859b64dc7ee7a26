/*
 * Keeps two stacks of looks: Undo and Redo each pop from one and push the current look on the
 * other, so a step can be walked either way.
 */
#include "editor/LookHistory.h"

namespace pelloria {

namespace {
// Only what the figure wears travels: not the picture, not the name.
SaveData::Character LookOnly(SaveData::Character c) {
    c.thumbnail.clear();
    c.name.clear();
    c.description.clear();
    return c;
}
}  // namespace

void LookHistory::Record(SaveData::Character look) {
    look = LookOnly(std::move(look));
    // Compared after stripping, so a new name or picture alone adds no step; redo_ stays too.
    if (!undo_.empty() && undo_.back() == look) return;
    undo_.push_back(std::move(look));
    // At 51 looks the oldest goes.
    if (undo_.size() > Limit) undo_.erase(undo_.begin());
    redo_.clear();
}

std::optional<SaveData::Character> LookHistory::Undo(SaveData::Character current) {
    if (undo_.empty()) return std::nullopt;
    SaveData::Character back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(LookOnly(std::move(current)));
    return back;
}

std::optional<SaveData::Character> LookHistory::Redo(SaveData::Character current) {
    if (redo_.empty()) return std::nullopt;
    SaveData::Character next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(LookOnly(std::move(current)));
    return next;
}

void LookHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace pelloria
