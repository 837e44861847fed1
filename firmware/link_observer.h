// Who watches a serial link's work. Without one, the link serves the main window: it lets the
// window's pending messages through before every port access and drives the bound progress bar.
// A link working on its own thread, as each of the station's phones does, must not touch the
// window's queue, so it reports here instead.
#pragma once

class TLinkObserver {
public:
    virtual ~TLinkObserver() = default;
    // Called before every read, write and receive-queue query.
    virtual void BeforePortAccess() {}
    // The stage in hand will step `maximum` units: percent of the erase, bytes of the transfer.
    virtual void InitProgress(int maximum) = 0;
    virtual void StepProgress(int increment) = 0;
};
