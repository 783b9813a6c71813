#pragma once

#include <QString>

// A member's duty text as the member's settings show it: job title, position, or "title/position".
QString MemberDutyText(const QString& jobTitle, const QString& position);
