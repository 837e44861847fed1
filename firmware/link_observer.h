// Who watches a serial link's work. The main window watches its link through TWindowLink (its
// queue, its progress bar, its message boxes); each of the station's phones watches its own link
// from its own thread. A link without an observer works silently.
#pragma once

#include <string>

class TLinkObserver {
public:
    virtual ~TLinkObserver() = default;
    // Called before every read, write and receive-queue query, and on each cycle of the port
    // search.
    virtual void BeforePortAccess() {}
    // The stage in hand will step `maximum` units: percent of the erase, bytes of the transfer.
    virtual void InitProgress(int maximum) = 0;
    // False when the progress display wrapped back to empty at its maximum.
    virtual bool StepProgress(int increment) = 0;
    // Something the link cannot go on after, for the person watching: the window shows a box.
    virtual void Alert(const std::string& /*text*/) {}
};
