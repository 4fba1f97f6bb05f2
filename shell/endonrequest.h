#pragma once
// What a request to end the program from outside its windows does (a
// logout, a shutdown, a terminal's Ctrl+C): the learner's progress is saved
// and every event loop ends, those of open message boxes included.

#include <functional>

class EndRequests;

// On each of `requests`: sets `endRequested`, stops waiting for answers to
// messages (from then on they go to standard error and take their default
// answer: nobody may be there to read them, and a box of a failed save
// would keep the logout waiting), calls `saveEverything` and ends the event
// loops.
void EndOnRequest(EndRequests& requests, std::function<void()> saveEverything, bool& endRequested);
