#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace dova {

/// Draws every window and scene template of a packed asset set, offscreen, each with the
/// sample kept beside its source (`<Name>.sample.json`), one PNG per sample, and writes an
/// index page of them all. A template without a sample, a sample that cannot be read, or a
/// picture that cannot be drawn makes the run fail, after everything else has been drawn.
class Gallery {
public:
    struct Options {
        /// The packed asset set (the folder that holds Android/).
        std::filesystem::path assets;
        /// The asset sources (the folder that holds bundles/), where the samples live.
        std::filesystem::path samples;
        /// Where the pictures and index.html go.
        std::filesystem::path out;
    };

    /// One picture: the template it shows and how it went.
    struct Entry {
        std::string kind;      // "window" or "scene"
        std::string bundle;    // "window/messagebox"
        std::string name;      // "MessageBox"
        std::string variant;   // "" for the first sample, else its "variant"
        std::string title;     // the sample's "title"
        std::string file;      // the PNG's file name, empty when none was written
        std::string problem;   // empty when the picture is good
    };

    explicit Gallery(Options options) : options_(std::move(options)) {}

    /// Draws everything; false when any template failed (each failure is printed to `err`).
    [[nodiscard]] bool Run(std::ostream& out, std::ostream& err);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    Options options_;
    std::vector<Entry> entries_;
};

}  // namespace dova
