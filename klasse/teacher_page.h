// The teacher's page (/lehrer): the code, the address and its QR code large enough for a
// projector; the pupils with what they do; per question, live, the share solved, tries,
// seconds and the most common wrong letters; the pupil x question grid; the buttons.
#pragma once

extern const char* const TEACHER_PAGE;
