#pragma once

#include <QString>
#include <vector>

// The questions a conversion command asks whoever gave it: the graphical
// window or the command-line companion's terminal. Everything a progress window
// shows comes from the controller's signals instead, and what only a desktop
// window can do is a DesktopServices of its own.
class ConversionFrontEnd {
public:
    virtual ~ConversionFrontEnd() = default;

    enum class Icon { Information, Warning };
    // A message box captioned "Quillmore".
    virtual void ShowMessage(const QString& text, Icon icon) = 0;

    // The rows chosen in the source list, in ascending order.
    virtual std::vector<int> SelectedRows() = 0;

    // The file a Convert to One batch writes; false when the person cancels.
    virtual bool ChooseJoinedTarget(const QString& extension, QString* path) = 0;
    // True when the person has already agreed to replace the chosen joined file
    // (a save dialog asks); else an existing one follows TargetExistsOpt.
    virtual bool JoinedTargetReplaceConfirmed() const { return true; }
};
