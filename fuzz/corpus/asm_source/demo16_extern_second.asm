; The second of two modules that name each other (module_link/demo16_pair*.LIB),
; placed by ORG.
.NEW_SYNTAX
CHIP DEMO16A
Program
        PUBLIC  Beep, Counter, Quiet
        Extern  Start
        Extern  BYTE Limit, Minus
Counter EQU     0x20
        ORG     0x40
Beep:   MOV     R2, #Limit
        DW      Minus
        JMP     Start
Quiet:  RET
        DW      Limit, Beep
