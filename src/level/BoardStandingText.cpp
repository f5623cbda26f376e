/*
 * Fills rows of text with level standings without ever blocking a frame. Enabling blanks the rows
 * and asks the board client for every row's level; each later step compares the client's change
 * count with the last one drawn and rewrites rows only on a difference.
 */
#include "level/BoardStandingText.h"

#include "services/board/board_client.h"
#include "shared/PrefsHandler.h"

// With rideLevel the row is ignored: selected index 4 gives board level 5. Otherwise row 0 gives
// level 1.
int BoardStandingText::levelOf(std::size_t row) const { return rideLevel ? PrefsHandler::SelectedLevel() + 1 : static_cast<int>(row) + 1; }

void BoardStandingText::onEnable() {
    auto* board = world().service<game::BoardClient>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i]) texts[i]->setText("");
        if (board) board->want(levelOf(i), flow);
    }
    shownChange_ = 0;
}

void BoardStandingText::onStep() {
    auto* board = world().service<game::BoardClient>();
    if (!board) return;
    // The rows change only when the board said something new (or the ridden level changed).
    const int level = rideLevel ? levelOf(0) : 0;
    if (board->standingsChanged() == shownChange_ && level == shownLevel_) return;
    // Stored before the rows are read, so a change that arrives during the loop still differs next
    // step.
    shownChange_ = board->standingsChanged();
    shownLevel_ = level;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            if (auto standing = board->standing(levelOf(i), flow)) texts[i]->setText(game::standingRow(*standing, !rideLevel));
}

void BoardStandingText::describe(sb::Describe<BoardStandingText>& d) {
    d.field("texts", &BoardStandingText::texts).field("rideLevel", &BoardStandingText::rideLevel).field("flow", &BoardStandingText::flow);
}
