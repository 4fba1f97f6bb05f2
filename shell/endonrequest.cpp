#include "shell/endonrequest.h"

#include <QCoreApplication>

#include "platform/endrequests.h"
#include "widgets/messagebox.h"

void EndOnRequest(EndRequests& requests, std::function<void()> saveEverything, bool& endRequested) {
    QObject::connect(&requests, &EndRequests::received, QCoreApplication::instance(),
                     [saveEverything = std::move(saveEverything), &endRequested] {
                         endRequested = true;
                         StopWaitingForMessageAnswers();
                         saveEverything();
                         // exit(), not quit(): quit() first asks every window
                         // to close, and the study window answers that by
                         // going back to the start window.
                         QCoreApplication::exit(0);
                     });
}
