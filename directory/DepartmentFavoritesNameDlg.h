#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSkinButton;
class QVBoxLayout;

// Asks for the name of a favourites group. exec() answers QMessageBox::Ok (1024) for a confirmed
// name and anything else when closed; a name is refused while empty or holding \ / " < > |.
class DepartmentFavoritesNameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DepartmentFavoritesNameDlg(QWidget* parent);

    void SetName(const QString& name);
    QString GetName() const;

private slots:
    void OnOkButtonClicked();

private:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSkinButton* okBtn_ = nullptr;
};
