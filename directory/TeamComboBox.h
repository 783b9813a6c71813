#pragma once

#include <QComboBox>
#include <QPixmap>

struct feedgroups_info;

// A drop-down of teams and feed groups whose items carry a feedgroups_info as Qt::UserRole data.
// It paints its closed face and its rows itself: a feed group shows its team's name in bold, then
// " - " and the group's name.
class TeamComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TeamComboBox(QWidget* parent = nullptr);

    void SetShowTeamName(bool show) { showTeamName_ = show; }
    bool IsShowTeamName() const { return showTeamName_; }

    // The record of an item's data; an empty record (team 0) for data of another type.
    static feedgroups_info ItemRecord(const QVariant& data);
    // Draws an item's text into rect: a general entry normal, a team bold, a feed group as above.
    void PaintItemText(QPainter* painter, const QRect& rect, const QVariant& data, const QString& text,
                       const QColor& entryColour) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap dropIcon_;
    bool showTeamName_ = true;
};
