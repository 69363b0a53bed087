#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QTreeView;

namespace platform {

// The program's own file chooser. It speaks drive letters as every other screen does: it opens
// in a drive-letter folder, shows where it is as "C:\HWK\dataxfer", takes typed drive-letter
// paths ("C:\HWK\dataxfer\counties.csv"), lists the drives as places, and returns the chosen
// file's drive-letter path. Host paths still work when typed.
class DriveFileDialog : public QDialog
{
    Q_OBJECT

public:
    // `filter` as for file dialogs: "CSV files (*.csv *.txt);;All files (*)".
    DriveFileDialog(const QString& caption, const QString& folder, const QString& filter, QWidget* parent = nullptr);

    // The folder shown, as a drive-letter path when it lies on a drive.
    QString folder() const;
    // Shows a folder given as a drive-letter or host path; false when there is no such folder.
    bool showFolder(const QString& path);
    // Several files may be chosen: selected together in the list, or typed in quotes
    // ("a.pdf" "b.pdf").
    void allowSeveral();
    // The chosen file after accept (drive-letter form when on a drive); the first of several.
    QString chosenFile() const { return m_chosen.value(0); }
    QStringList chosenFiles() const { return m_chosen; }

    // What Open does with the typed name: a folder is shown, an existing file is chosen, and
    // anything else is refused with a message; true when a file was chosen.
    bool openTyped();

    QString fileNotFoundMessage(const QString& typed) const;

private:
    void applyFilter();
    void itemActivated(const QModelIndex& index);
    void selectionChanged();
    // The host path a typed name stands for: drive-letter, host, or relative to the folder.
    QString hostPathOf(const QString& typed) const;

    QString m_hostFolder;
    QStringList m_chosen;
    bool m_several = false;
    QListWidget* m_places = nullptr;
    QLineEdit* m_lookIn = nullptr;
    QTreeView* m_files = nullptr;
    QFileSystemModel* m_model = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_types = nullptr;
};

} // namespace platform
