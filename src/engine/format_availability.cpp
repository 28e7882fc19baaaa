#include "engine/format_availability.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

// The engine's encoder behind a codec of the tables: the two H.264 profiles
// are x264's.
QString EncoderOf(const char* codec) {
    const QLatin1StringView name(codec);
    if (name == "h264mp" || name == "h264bp")
        return QStringLiteral("libx264");
    return name;
}

template <typename Codec> bool EngineHas(const Codec* codec, const QSet<QString>& encoders) {
    return encoders.contains(EncoderOf(codec->name));
}

// Whether the engine has none of a list's codecs; then their encoders are
// added to *missing, each once.
template <typename Codec>
bool LacksWholeList(const std::vector<const Codec*>& codecs, const QSet<QString>& encoders,
                    QStringList* missing) {
    if (codecs.empty() || std::any_of(codecs.begin(), codecs.end(), [&](const Codec* codec) {
            return EngineHas(codec, encoders);
        }))
        return false;
    for (const Codec* codec : codecs) {
        if (!missing->contains(EncoderOf(codec->name)))
            missing->append(EncoderOf(codec->name));
    }
    return true;
}

// A chosen codec the engine lacks becomes the first of the list it has; a
// choice of none (an empty name) stays.
template <typename Codec>
void FitChosenCodec(QString& chosen, const std::vector<const Codec*>& codecs,
                    const QSet<QString>& encoders) {
    const auto has = [&](const Codec* codec) { return EngineHas(codec, encoders); };
    const auto current = std::find_if(codecs.begin(), codecs.end(), [&](const Codec* codec) {
        return chosen == QLatin1StringView(codec->name);
    });
    if (chosen.isEmpty() || (current != codecs.end() && has(*current)))
        return;
    if (const auto first = std::find_if(codecs.begin(), codecs.end(), has); first != codecs.end())
        chosen = QLatin1StringView((*first)->name);
}

// The list keeps only the codecs the engine has.
template <typename Codec>
void DropMissing(std::vector<const Codec*>& codecs, const QSet<QString>& encoders) {
    std::erase_if(codecs, [&](const Codec* codec) { return !EngineHas(codec, encoders); });
}

} // namespace

QString UnavailableReason(const OutputFormat& format, const QSet<QString>& encoders) {
    if (encoders.isEmpty())
        return QString();
    QStringList missing;
    const bool noVideo = LacksWholeList(format.videoCodecs, encoders, &missing);
    const bool noAudio = LacksWholeList(format.audioCodecs, encoders, &missing);
    if (!noVideo && !noAudio)
        return QString();
    return QCoreApplication::translate("FormatAvailability",
                                       "The engine cannot write %1: it has none of its encoders "
                                       "(%2).")
        .arg(format.ShownName(), missing.join(QStringLiteral(", ")));
}

void FitFormatsToEngine(FormatCatalog& catalog, const QSet<QString>& encoders) {
    for (const auto& format : catalog.formats()) {
        format->unavailableBecause = UnavailableReason(*format, encoders);
        if (encoders.isEmpty() || !format->unavailableBecause.isEmpty())
            continue;
        FitChosenCodec(format->VideoCodec, format->videoCodecs, encoders);
        FitChosenCodec(format->AudioCodec, format->audioCodecs, encoders);
        DropMissing(format->videoCodecs, encoders);
        DropMissing(format->audioCodecs, encoders);
    }
}
