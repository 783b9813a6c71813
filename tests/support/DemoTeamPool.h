#pragma once

#include <QString>

// The demo team (10, "Norvane Demo") and its first four members with their departments in the team
// pool, as after the team list loaded. With a picture host ("https://host:port"), each member's
// profile picture lies at "<host>/profile/<id>/photo.png".
void FillDemoTeamPool(const QString& pictureHost = QString());
