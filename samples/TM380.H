; Pre-include of the TM380 sample chip: assembled right after the chip
; line of every program for the device, before its resource list.
; Invented for trying the tools; real pre-includes come with the chip.
RAM_PAGES       EQU     4
CALL_LEVELS     EQU     3
