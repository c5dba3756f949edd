; Demo program for the TQ40K sample chip (device TQ40K12S): counts from 0 to
; 9 on port P2, waiting a while after each step, then says the greeting
; HELLO.WAV (beside this file) and starts again.
TQ40K12S
HELLO.WAV
PROGRAM

COUNT_END       EQU     10

Start:
        PAGE3
        MOV     M0 #0
Count:
        MOV     A M0
        PAGE1
        MOV     P2 A
        CALL1   Delay
        PAGE3
        MOV     A M0
        INCA
        MOV     M0 A
        CAJE    #COUNT_END Greet
        JMP     Count
Greet:
        PLAY    HELLO.WAV
        JMP     Start

; Counts DLY1 down from 15 to 0.
Delay:
        PAGE0
        MOV     DLY1 #1111B
DelayLoop:
        MOV     A DLY1
        DECA
        MOV     DLY1 A
        CAJE    #0 DelayDone
        JMP     DelayLoop
DelayDone:
        RET1
