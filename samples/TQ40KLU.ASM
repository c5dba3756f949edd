; Code template of the TQ40K sample chip (12 I/O pins): the core of every
; Lu program, inserted by the Lu compiler after the equates of the script.
; The key scan, the background check and the routines that the generated
; code calls live here; the trigger tables, paths and event handlers follow
; it. Invented for trying the tools; real templates come with the chip.
        INCLUDESTD TQ40KLU.MAC

@@POWER_ON:
        PAGE1
        MOV     TrigState1 #0000B
        MOV     TrigState2 #0000B
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        PAGE2
        MOV     ENTER_B #0000B
        MOV     V_STATE #0000B
        MOV     RND0 #0101B
        MOV     RND1 #1010B
; Where a Lu debug session on the emulator starts.
@@Start:
        PAGE0
        MOV     A MRX
        MOV     P2S A
        JMP     @@_INIT

; The main loop: background events first, then the wave marks, the 4 ms
; path and the keys of port P1 (trigger n rises with pin n-1).
@@SCANKEY1:
        JMP     @@CHKBGROUND
@@CHKBGROUND_BACK:
        PAGE4
        MOV     A LUIO_MARK
        CAJE    #0001B @@E1
        CAJE    #0010B @@E2
        CAJE    #0011B @@E3
        CAJE    #0100B @@E4
        CAJE    #0101B @@E5
        CAJE    #0110B @@E6
        CAJE    #0111B @@E7
        CAJE    #1000B @@E8
        CAJE    #1001B @@E9
        CAJE    #1010B @@E10
        CAJE    #1011B @@E11
        CAJE    #1100B @@E12
        CAJE    #1101B @@E13
        CAJE    #1110B @@E14
        CAJE    #1111B @@E15
        PAGE0
        MOV     A TMRFLAG
        CAJE    #0001B @@_4MS
        PAGE1
        MOV     A P1
        MOV     KEYNEW A
        XOR     A KEYOLD
        CAJE    #0000B @@SCANKEY1
        MOV     A KEYNEW
        MOV     KEYOLD A
        AND     A #0001B
        CAJE    #0001B @@TR1R
        MOV     A KEYNEW
        AND     A #0010B
        CAJE    #0010B @@TR2R
        MOV     A KEYNEW
        AND     A #0100B
        CAJE    #0100B @@TR3R
        MOV     A KEYNEW
        AND     A #1000B
        CAJE    #1000B @@TR4R
        JMP     @@SCANKEY1

; Voice channel: wait until it is free, start a voice and wait for it.
@@CHK_VOC1:
@@CHK_VOC2:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC1
        RET1
@@CLEAR_ENTER_B1:
@@CLEAR_ENTER_B2:
        PAGE2
        MOV     ENTER_B #0000B
        RET1
@@SPEECH_START:
        PAGE2
        MOV     V_STATE #0001B
@@SPEECH_WAIT:
        MOV     A V_STATE
        CAJE    #0001B @@SPEECH_WAIT
        RET1
@@TAILXO:
        PAGE2
        MOV     V_STATE #0000B
        RET1
@@CHK_VOC_P1:
@@CHK_VOC_P2:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC_P1
        RET2
@@CLEAR_ENTER_P1:
@@CLEAR_ENTER_P2:
        PAGE2
        MOV     ENTER_B #0001B
        RET2

; DELAY a,b,c: counts DLY1-DLY3 up to 15 (the compiler writes 15 minus the
; seconds, tenths and hundredths).
@@DELAY:
        PAGE0
        MOV     A DLY1
        INCA
        MOV     DLY1 A
        CAJE    #1111B @@DELAY_B
        JMP     @@DELAY
@@DELAY_B:
        MOV     A DLY2
        INCA
        MOV     DLY2 A
        CAJE    #1111B @@DELAY_C
        JMP     @@DELAY
@@DELAY_C:
        MOV     A DLY3
        INCA
        MOV     DLY3 A
        CAJE    #1111B @@DELAY_END
        JMP     @@DELAY
@@DELAY_END:
        RET1
@@DELAY_BG:
        CALL1   @@DELAY
        RET2

; Random nibbles: a shift of the seed, masked with Rand0Max or Rand1Max.
@@Rand0:
        PAGE2
        MOV     A RND0
        ADD     A #0111B
        XOR     A RND1
        MOV     RND0 A
        AND     A Rand0Max
        RET1
@@Rand1:
        PAGE2
        MOV     A RND1
        ADD     A #1011B
        XOR     A RND0
        MOV     RND1 A
        AND     A Rand1Max
        RET1

; PWM channels: PWM_CH selects one, PWM_DL and PWM_DH hold its duty.
@@PWM_SET:
@@PWM_ON:
@@PWM_OFF:
@@PWM_PRESCALE:
        PAGE4
        MOV     A PWM_CH
        RET1

; Infrared: IRDATAL and IRDATAH hold the byte to send.
@@IR_ON:
@@IR_OFF:
@@IR_SEND:
        PAGE4
        MOV     A IRDATAL
        RET1
@IR_RECEIVE_OK:
        JMP     @@SCANKEY1
