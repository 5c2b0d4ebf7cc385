/*
 * Reads mission panel text groups from JSON and joins a group's pieces into one markup string. Two
 * lookup helpers turn colour and target names into enum values, ignoring case, and ReadTextGroups
 * applies the defaults and limits while it builds each group.
 */
#include "game/missions/TextGroup.h"

#include <algorithm>
#include <string_view>

#include "engine/JsonRead.h"

namespace game {

namespace {

ColourType ColourOf(std::string_view name) {
  if (enum_detail::EqualsIgnoringCase(name, "green")) return ColourType::Green;
  if (enum_detail::EqualsIgnoringCase(name, "red")) return ColourType::Red;
  return ColourType::White;
}

TargetType TargetOf(std::string_view name) {
  if (enum_detail::EqualsIgnoringCase(name, "customers")) return TargetType::Customers;
  if (enum_detail::EqualsIgnoringCase(name, "newequipmentunlock")) return TargetType::NewEquipmentUnlock;
  if (enum_detail::EqualsIgnoringCase(name, "newareaunlock")) return TargetType::NewAreaUnlock;
  return TargetType::None;
}

}  // namespace

std::string TextGroup::Markup() const {
  std::string out;
  for (const TextData& piece : texts) out += piece.ToMarkup();
  return out;
}

std::vector<TextGroup> ReadTextGroups(const eng::Json& list) {
  std::vector<TextGroup> groups;
  if (!list.is_array()) return groups;
  for (const eng::Json& entry : list) {
    TextGroup group;
    group.heading = eng::JsonRead::Text(entry, "heading", "");
    for (const eng::Json& piece : eng::JsonRead::List(entry, "texts"))
      group.texts.push_back(
          TextData{eng::JsonRead::Text(piece, "content", ""), ColourOf(eng::JsonRead::Text(piece, "colour", "White"))});
    group.targetType = TargetOf(eng::JsonRead::Text(entry, "target", "None"));
    // A negative count becomes 0 and a fraction is cut off, so -3 gives 0 and 2.9 gives 2.
    group.targetCount = std::max(0, static_cast<int32_t>(eng::JsonRead::Number(entry, "count", 0.0f)));
    // Runs after the pieces are read and the target is known. A goal group with one piece grows to
    // three, so index 2 exists for the counter; a group without a goal keeps its own size.
    if (group.HasGoal() && group.texts.size() <= TextGroup::ProgressPiece) group.texts.resize(TextGroup::ProgressPiece + 1);
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace game
