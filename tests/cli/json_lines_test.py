#!/usr/bin/env python3
"""quillmore-cli convert --json read as a script reads it: every line of
standard output parsed with json, the events of each job in order, the files
named in them on disk, and the summary agreeing with the exit code.

Usage: json_lines_test.py QUILLMORE_CLI"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLI = sys.argv.pop(1) if len(sys.argv) > 1 else "quillmore-cli"
JOB_FIELDS = {
    "planned": {"job", "source", "format", "output", "arguments", "command"},
    "started": {"job"},
    "progress": {"job", "percent", "position", "overall"},
    "ended": {"job", "source", "state", "reason", "reason_code", "status", "outputs",
              "documents_folder", "output_exists"},
}


def make_clip(path, seconds, size="160x120"):
    subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                    f"testsrc=size={size}:rate=25", "-t", str(seconds), "-c:v", "mpeg4",
                    path], check=True)


class JsonLinesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.home = os.path.join(self.dir.name, "home")
        os.mkdir(self.home)

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def start(self, *arguments):
        env = dict(os.environ, HOME=self.home)
        env.pop("XDG_CONFIG_HOME", None)
        env.pop("XDG_CACHE_HOME", None)
        return subprocess.Popen([CLI, "convert", "--json", "--set", "DestOutputFolderOpt=399",
                                 "--set", "DestSpecifiedFolder=" + self.path("out"),
                                 *arguments], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, env=env)

    def events(self, process):
        out, _ = process.communicate(timeout=300)
        events = [json.loads(line) for line in out.splitlines()]  # every line is JSON
        for event in events:
            self.assertIsInstance(event["time"], (int, float))
            self.assertTrue(JOB_FIELDS.get(event["event"], set()) <= event.keys(), event)
        self.assertEqual(events[-1]["event"], "summary")
        self.assertEqual(events[-1]["exit_code"], process.returncode)
        return events

    def by_job(self, events):
        jobs = {}
        for event in events:
            if event["event"] in JOB_FIELDS:
                jobs.setdefault(event["job"], []).append(event)
        return jobs

    def test_a_batch_tells_each_job_from_its_plan_to_its_outputs(self):
        make_clip(self.path("long.mp4"), 10, "320x240")
        make_clip(self.path("short.mp4"), 1)
        with open(self.path("notes.mp4"), "w") as text:
            text.write("not a video\n")
        process = self.start("--format", "755", self.path("long.mp4"), self.path("short.mp4"),
                             self.path("notes.mp4"))
        events = self.events(process)

        self.assertEqual(process.returncode, 1)  # a file could not be loaded
        summary = events[-1]
        self.assertEqual((summary["succeeded"], summary["failed"], summary["not_loaded"]),
                         (2, 0, 1))
        [not_loaded] = [e for e in events if e["event"] == "not_loaded"]
        self.assertEqual(not_loaded["source"], self.path("notes.mp4"))
        self.assertTrue(not_loaded["reason"])

        jobs = self.by_job(events)
        self.assertEqual(len(jobs), 2)
        for job in jobs.values():
            kinds = [e["event"] for e in job]
            self.assertEqual(kinds[:2], ["planned", "started"])
            self.assertEqual(kinds[-1], "ended")
            self.assertEqual(set(kinds[2:-1]), {"progress"} if len(kinds) > 3 else set())
            planned, ended = job[0], job[-1]
            self.assertEqual(planned["format"], 755)
            self.assertEqual(planned["source"], ended["source"])
            # The argument vector is the run's own: the engine, the source, the pattern.
            self.assertTrue(planned["arguments"][0].endswith("/mervane"))
            self.assertIn(planned["source"], planned["arguments"])
            self.assertTrue(planned["arguments"][-1].endswith("%02d.png")
                            or planned["arguments"][-1].endswith("%03d.png"))
            self.assertEqual((ended["state"], ended["reason"]), ("succeeded", ""))
            self.assertIn(planned["output"], ended["outputs"])
            for output in ended["outputs"]:
                self.assertTrue(os.path.getsize(output) > 0, output)
            times = [e["time"] for e in job if e["event"] == "progress"]
            # Half a second apart, as far as times written to the millisecond tell.
            for earlier, later in zip(times, times[1:]):
                self.assertGreaterEqual(later - earlier, 0.499)
        long_job = next(j for j in jobs.values() if j[0]["source"].endswith("long.mp4"))
        self.assertEqual(len(long_job[-1]["outputs"]), 250)  # 10 s at 25 pictures a second
        # The outputs named are exactly the files written.
        written = sorted(os.path.join(self.path("out"), name)
                         for name in os.listdir(self.path("out")))
        self.assertEqual(sorted(o for j in jobs.values() for o in j[-1]["outputs"]), written)

    def test_the_overall_percent_of_each_progress_line_is_current(self):
        make_clip(self.path("long.mp4"), 30, "640x480")
        events = self.events(self.start("--format", "710", self.path("long.mp4")))
        progress = [e for e in events if e["event"] == "progress"]
        self.assertGreater(len(progress), 1)
        # One job is the whole batch: its percent is the batch's.
        for line in progress:
            self.assertLessEqual(abs(line["overall"] - line["percent"]), 1, line)
        self.assertEqual(events[-1]["succeeded"], 1)

    def test_pictures_named_by_time_are_all_listed(self):
        make_clip(self.path("short.mp4"), 1)
        os.makedirs(self.path("out"))
        events = self.events(self.start("--format", "755", "--time-names", self.path("short.mp4")))
        [ended] = [e for e in events if e["event"] == "ended"]
        written = sorted(os.path.join(self.path("out"), name)
                         for name in os.listdir(self.path("out")))
        self.assertEqual(len(written), 25)
        self.assertEqual(sorted(ended["outputs"]), written)

    def test_skipped_and_cancelled_jobs_end_with_their_reasons(self):
        make_clip(self.path("clip.mp4"), 1)
        os.makedirs(self.path("out"))
        with open(self.path("out/clip.avi"), "wb") as existing:
            existing.write(b"an earlier output")
        events = self.events(self.start("--format", "40", "--set", "TargetExistsOpt=33",
                                        self.path("clip.mp4")))
        [ended] = [e for e in events if e["event"] == "ended"]
        self.assertEqual(ended["state"], "skipped")
        self.assertTrue(ended["reason"])
        self.assertEqual(ended["outputs"], [])
        self.assertTrue(ended["output_exists"])
        # Its output is there: a rerun a scheduler makes is done, not failed.
        self.assertEqual((events[-1]["skipped"], events[-1]["exit_code"]), (1, 0))

        make_clip(self.path("long.mp4"), 30, "640x480")
        process = self.start("--format", "710", self.path("long.mp4"))
        for line in process.stdout:  # cancel once its run has started
            if json.loads(line)["event"] == "started":
                process.send_signal(signal.SIGINT)
                break
        events = self.events(process)
        self.assertEqual(process.returncode, 130)
        [ended] = [e for e in events if e["event"] == "ended"]
        self.assertEqual((ended["state"], ended["outputs"]), ("cancelled", []))
        self.assertEqual(ended["reason_code"], "cancelled")
        self.assertEqual(events[-1]["cancelled"], 1)

    def test_each_way_a_job_ends_has_its_reason_code(self):
        make_clip(self.path("clip.mp4"), 1)
        subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine", "-t", "1",
                        self.path("song.wav")], check=True)
        os.makedirs(self.path("out"))
        with open(self.path("out/clip.avi"), "wb") as existing:
            existing.write(b"an earlier output")
        make_clip(self.path("out/own.mp4"), 1)
        cases = [
            ("succeeded", ["--format", "png", self.path("clip.mp4")], "succeeded", ""),
            ("output there", ["--format", "avi", "--if-exists", "skip", self.path("clip.mp4")],
             "skipped", "exists"),
            ("output replaces source", ["--format", "mp4", "--if-exists", "overwrite",
                                        self.path("out/own.mp4")], "skipped", "target_is_source"),
            ("folder cannot be made", ["--format", "mp3", "-o", self.path("clip.mp4") + "/out",
                                       self.path("song.wav")], "skipped", "output_unusable"),
            ("pictures of sound", ["--format", "png", self.path("song.wav")], "failed",
             "no_video"),
            ("engine writes nothing", ["--format", "png", "--set", "EnableSkipLength=1",
                                       "--set", "SkipLength=60000", self.path("clip.mp4")],
             "failed", "engine_failed"),
        ]
        for what, arguments, state, code in cases:
            with self.subTest(what):
                [ended] = [e for e in self.events(self.start(*arguments))
                           if e["event"] == "ended"]
                self.assertEqual((ended["state"], ended["reason_code"]), (state, code), ended)
                self.assertEqual(bool(ended["reason"]), bool(code))

    def test_a_dry_run_plans_and_starts_nothing(self):
        make_clip(self.path("clip.mp4"), 1)
        events = self.events(self.start("--dry-run", "--format", "710", self.path("clip.mp4")))
        kinds = [e["event"] for e in events]
        self.assertEqual(kinds, ["planned", "ended", "summary"])
        self.assertEqual((events[1]["state"], events[1]["outputs"]), ("planned", []))
        self.assertEqual((events[2]["planned"], events[2]["succeeded"]), (1, 0))
        self.assertFalse(os.path.exists(self.path("out")))


if __name__ == "__main__":
    unittest.main()
