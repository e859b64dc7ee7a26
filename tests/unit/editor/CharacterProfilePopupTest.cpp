// The player's own name: an empty field is not accepted, a name closes the popup and is stored.
#include "editor/CharacterProfilePopup.h"

#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace pelloria {
namespace {

class InputPlayerNameTest : public test::EditorFixture {};

TEST_F(InputPlayerNameTest, AnEmptyNameKeepsThePopupOpenANameIsStored) {
    InputPlayerName* popup = InputPlayerName::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Open();
    Click(popup->acceptButton);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(save->PlayerName(), "");
    popup->playerName->InsertText("하늘");
    Click(popup->acceptButton);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(save->PlayerName(), "하늘");
    Restart();
    EXPECT_EQ(save->PlayerName(), "하늘");
}

}  // namespace
}  // namespace pelloria
