CHIP DEMO16A
Program
; registers, IO names, data and jumps
TEN     EQU 10
TWICE   EQU TEN + TEN
VAR = 3
Start:  MOV R0, #TEN
        ADD R1, R0
        LD  R2, (R3)
        ST  (R4), R2
        IN  R5, PA
        OUT PB, R5
        BSET TCON, 0
        SHL R1, 4
        BZ  Start
        CALL Helper
        JMP Start
Helper:   RET
Table:  DW 1, 2, TWICE, Table$H, Table$L
        ORG 0x100
        .ALIGN 16
IF TWICE GT 10
        NOP
ELSEIF TWICE EQ 0
        HALT
ELSE
        RETI
ENDIF
PUBLIC Start
.ENDP
