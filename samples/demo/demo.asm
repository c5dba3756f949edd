; Demo program for the invented DEMO16 chip: shows a count from 0 to 9 on
; port PB, waiting a while after each step, then lights the LED bit.
; Keep it below 32 words: the report step marks ROM words 32-47.
; The new syntax reads "#-1" as a negative number (the old one as a name).
.NEW_SYNTAX
CHIP DEMO16A
Program

COUNT_END       EQU     10

Start:
        MOV     R0, #0
Loop:
        OUT     PB, R0
        CALL    Delay
        ADD     R0, #1
        CMP     R0, #COUNT_END
        BNZ     Loop
        BSET    PB, 7
        JMP     Start

Delay:
        MOV     R7, #0xFF
DelayLoop:
        ADD     R7, #-1
        BNZ     DelayLoop
        RET
