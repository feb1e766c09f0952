#pragma once
// The tutorials a play has completed: each tutorial of the tour's list whose
// mechanic the play's chart completed between its start section and its
// current time is marked completed; when one of them was new the server is told.
// The results screen runs it, and the conductor for a play it restarts.

namespace vurn {

class PlayState;

struct TutorialProgress {
    static void SaveCompletedTutorials(PlayState& playState);
};

} // namespace vurn
