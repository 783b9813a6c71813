#pragma once

// Opens the team link at an index of its menu; the menu's entries call it.
class TeamLinkActionHandler
{
public:
    virtual ~TeamLinkActionHandler() = default;
    virtual void OpenLink(int index) = 0;
};
