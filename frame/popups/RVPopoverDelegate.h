// What a popover asks of the view it shows: whether it may close now, and the five
// moments of showing and closing. A delegate answers for one popover at a time.
#pragma once

class RVPopover;

class RVPopoverDelegate {
public:
    virtual ~RVPopoverDelegate() = default;

    virtual bool popoverShouldClose(RVPopover* popover) = 0;
    virtual void popoverWillShow(RVPopover* popover) = 0;
    virtual void popoverDidShow(RVPopover* popover) = 0;
    virtual void popoverWillClose(RVPopover* popover) = 0;
    virtual void popoverDidClose(RVPopover* popover) = 0;
};
