// The audio engine's log texts. The framework's log sink discards them; they stay in the code
// as the record of what each step reports.
#pragma once

template <typename... Args>
inline void AudioLog(const char* /*format*/, Args... /*args*/) {}
