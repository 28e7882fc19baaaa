#pragma once

#include <QString>
#include <functional>

namespace platform {

// What the program asks of the desktop: opening documents and addresses with
// their default programs, and showing files in the file manager. One implementation per system;
// tests put their own in its place where a real desktop cannot be reached.
class Shell {
public:
    using RefusalHandler = std::function<void(const QString& pathOrUrl)>;

    virtual ~Shell() = default;
    // Opens a file with its default program, or an address in the browser.
    // False when it is refused at once; a desktop that finds no program for it
    // only later tells the refusal handler.
    virtual bool Open(const QString& pathOrUrl) = 0;
    // Shows a file selected in the file manager; this plain form opens its folder.
    virtual bool ShowInFileManager(const QString& path);

    // Who hears that nothing could open what is handed over from now on; none
    // unless set.
    void OnRefused(RefusalHandler handler) { refused_ = std::move(handler); }

protected:
    // The handler of the moment: a refusal found later goes to the one that was
    // set when its target was handed over.
    RefusalHandler RefusalListener() const { return refused_; }

private:
    RefusalHandler refused_;
};

Shell& SystemShell();

} // namespace platform
