#pragma once

#include <QWidget>
#include <vector>

class QLabel;
template <typename T> class QFutureWatcher;
struct ConvertSettings;
struct FoundPreview;
struct JobRequest;
struct SourceMedia;

// A strip of small pictures: the first frames a picture sequence of a source
// would keep, each with where it stands in the source. The engine takes them
// on a worker thread and they appear one by one; the strip never waits for them.
class CPreviewStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMostPictures = 8;
    static constexpr int kPicturesPerRow = 4;
    // Large enough to judge a frame by.
    static constexpr int kPictureSide = 160;

    explicit CPreviewStrip(QWidget* parent = nullptr);
    ~CPreviewStrip() override;

    // Starts showing what the settings keep of the source, in place of what
    // the strip showed.
    void Show(const SourceMedia& source, const JobRequest& request,
              const ConvertSettings& settings);
    // Shows no pictures, only the text (why there are none).
    void ShowText(const QString& text);

signals:
    // The pictures of the last Show are all there, or will never be.
    void Done();

private:
    static QSize BoxOf(const SourceMedia& source);
    void Stop();
    void Place(const FoundPreview& found);

    std::vector<QLabel*> pictures_;
    std::vector<QLabel*> times_;
    QLabel* note_ = nullptr;
    QFutureWatcher<FoundPreview>* watcher_ = nullptr;
    int shown_ = 0;
};
