#pragma once

// Ways of choosing the pictures of a sequence that a run and the preview must
// keep alike, each with the frames it keeps of a 4 s clip at 25 frames a second
// (a frame each 40 ms): "counter.mp4" (KeyframeEachSecond), "counter.webm"
// (Vp9KeyframeEachSecond) or "scenes.mp4" (ThreeScenes).
#include "app/convert_settings.h"

#include <functional>
#include <vector>

struct PictureSelectionCase {
    const char* what;
    const char* clip;
    std::function<void(ConvertSettings&)> choose;
    std::vector<int> frames; // from 0, in order
};

inline constexpr int kCaseFrameMs = 40;

inline std::vector<PictureSelectionCase> PictureSelectionCases() {
    return {
        {"every 10th frame",
         "counter.mp4",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EveryNthFrame;
             s.PictureEvery = 10;
         },
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"one every 1.5 s: the first frame of each stretch",
         "counter.mp4",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 1.5;
         },
         {0, 38, 75}},
        {"5 in all of the first 0.12 s: each of its three frames",
         "counter.mp4",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::InAll;
             s.PictureCount = 5;
             s.EnableConvertLength = true;
             s.ConvertLength = 120;
         },
         {0, 1, 2}},
        {"keyframes",
         "counter.mp4",
         [](ConvertSettings& s) { s.PictureSelection = FrameSelection::Keyframes; },
         {0, 25, 50, 75}},
        {"keyframes of VP9",
         "counter.webm",
         [](ConvertSettings& s) { s.PictureSelection = FrameSelection::Keyframes; },
         {0, 25, 50, 75}},
        {"scene changes",
         "scenes.mp4",
         [](ConvertSettings& s) { s.PictureSelection = FrameSelection::SceneChanges; },
         {0, 25, 50}},
    };
}
