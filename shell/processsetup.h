#pragma once
// What the process needs before it writes a file or starts the toolkit.

// Run once at start-up, before the toolkit reads the environment:
// - a write beyond the process's file-size limit (ulimit -f, a login or service limit) fails with
//   EFBIG, and the save is refused as on a full disk, instead of the signal ending the program
//   with the old file cut short or the unsaved document lost;
// - a temporary folder (TMPDIR, or /tmp without it) that is missing or allows no new folders is
//   replaced by one that does: GLib reads it once, and GTK's printing spools its pages there.
void setupprocess();
