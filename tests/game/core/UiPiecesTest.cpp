/*
 * Checks three small interface pieces, each on objects built in an otherwise plain world. The
 * outline handler turns its own object's outline on, off or filled and picks the colour; the tab
 * swaps its two button faces together with its page; the description joins coloured pieces into
 * one rich text string. The pieces share no state, so the tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include "engine/Render.h"
#include "engine/UI.h"
#include "game/core/ChangeDescriptionTextColour.h"
#include "game/core/OutlineHandler.h"
#include "game/core/PanelProperties.h"
#include "tests/support/TestWorld.h"

namespace {

class UiPiecesTest : public testing_support::WorldTest {};

TEST_F(UiPiecesTest, OutlineColoursFollowTheZone) {
  auto& go = scene().CreateGameObject("Shelf");
  auto& outline = go.AddComponent<eng::Outline>();
  // Starts from white, a colour the handler does not set below, so the change to red is sure to be
  // seen.
  outline.glow = eng::Color::White();
  auto& handler = go.AddComponent<game::OutlineHandler>();
  ASSERT_EQ(handler.highlighter.get(), &outline) << "the object's own outline renderer";

  // The first flag switches the outline on or off, the second chooses the colour: red for true,
  // green for false.
  handler.HighLightInteractableObject(true, true);
  EXPECT_TRUE(outline.highlighted);
  EXPECT_EQ(outline.glow, (eng::Color{1, 0, 0, 1}));
  handler.HighLightInteractableObject(true, false);
  EXPECT_EQ(outline.glow, (eng::Color{0, 1, 0, 1}));
  handler.HighLightInteractableObject(false, true);
  EXPECT_FALSE(outline.highlighted);
  EXPECT_EQ(outline.glow, (eng::Color{0, 1, 0, 1})) << "switching off leaves the colour";
  handler.FillOutlineObject(true);
  EXPECT_TRUE(outline.filled);
  handler.FillOutlineObject(false);
  EXPECT_FALSE(outline.filled);

  // A copy of a placed piece drives its own outline.
  auto& copy = scene().Instantiate(go);
  auto* copyHandler = copy.GetComponent<game::OutlineHandler>();
  ASSERT_NE(copyHandler, nullptr);
  EXPECT_EQ(copyHandler->highlighter.get(), copy.GetComponent<eng::Outline>());
  copyHandler->HighLightInteractableObject(true, true);
  EXPECT_FALSE(outline.highlighted);
}

TEST_F(UiPiecesTest, TabShowsOneFaceAndItsPage) {
  game::PanelProperties tab;
  auto& plain = scene().CreateGameObject("Plain");
  auto& lit = scene().CreateGameObject("Lit");
  auto& page = scene().CreateGameObject("Page");
  tab.disableButton = &plain;
  tab.enableButton = &lit;
  tab.currentPanel = &page;
  EXPECT_EQ(tab.DisableButton(), &plain);
  // On, off and on again covers the change in both directions. The plain face shows exactly when
  // the lit one and the page do not.
  for (bool on : {true, false, true}) {
    tab.OnOffPanel(on);
    EXPECT_EQ(lit.activeSelf(), on);
    EXPECT_EQ(page.activeSelf(), on);
    EXPECT_EQ(plain.activeSelf(), !on);
  }
}

TEST_F(UiPiecesTest, DescriptionIsBuiltFromColouredPieces) {
  auto& label = scene().CreateGameObject("Description").AddComponent<eng::Text>();
  // Old text in the label proves that the description replaces it and is not added to it.
  label.SetText("left over");
  auto& description = scene().CreateGameObject("Describer").AddComponent<game::ChangeDescriptionTextColour>();
  description.descriptionText = &label;
  description.textGroups.texts = {
      {"Serve", game::ColourType::White}, {"5", game::ColourType::Green}, {"customers", game::ColourType::Red}};
  Step();
  // Each piece is followed by a space, the last one too, so the text ends with one.
  EXPECT_EQ(label.text,
            "<color=#FFFFFF>Serve</color> <color=#00FF00>5</color> <color=#FF0000>customers</color> ");

  description.textGroups.texts.clear();
  EXPECT_EQ(description.BuildDescription(), "");
}

}  // namespace
