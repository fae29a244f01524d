// Command strings for the host: layer keys after a layer command word
// become layer names, and a string becomes the tokens of a command chain.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The position of `word` when its first occurrence at or after `start`
// stands as a whole word (delimited by the ends, commas and bytes whose
// signed value is at most 32: blanks, controls and every byte from 128);
// npos otherwise, even when a later occurrence would stand alone.
std::size_t findWholeWord(std::string_view text, std::string_view word, std::size_t start = 0);
// Whether the text holds one of the layer command words _change, change,
// _clayer, clayer, _-layer, -layer, _chprop, chprop as a whole word.
bool findLayerCommand(std::string_view text);

// The prepared string: unchanged while layer-key mapping is off; otherwise
// the remap markers replaced and the whole string lower-cased, and after a
// layer command word every layer key of the layer map (in map order) that
// stands as a whole word replaced by its layer name; the layers of the keys
// found are created in the working drawing when missing.
std::string postCommandString(const char* command);

// The tokens of a command string: split at every line feed and backslash;
// an empty token ending at a backslash is the pause "\"; no empty token
// after a final delimiter.
std::vector<std::string> commandTokens(std::string_view command);
